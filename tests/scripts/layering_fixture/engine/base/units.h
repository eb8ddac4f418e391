/*
 * Declares Units(), a base-layer header that the other layers include without a violation mark.
 */
#pragma once
int Units();
