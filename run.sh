#!/usr/bin/env bash
# Builds vantre-cli on a Debian 12 machine, installing missing packages first (as root), then:
#   ./run.sh FILE   shows what FILE holds (vantre-cli info FILE)
#   ./run.sh        makes a new document in a private temporary folder and shows what it holds
# Build output goes to stderr, the program's own output to stdout.
set -euo pipefail

VANTRE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/common.sh
source "$VANTRE_ROOT/scripts/common.sh"

if (($# > 1)); then
  echo "usage: $0 [document]" >&2
  exit 2
fi

vantre_install_packages
vantre_configure "$VANTRE_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
vantre_build "$VANTRE_ROOT/build" vantre-cli
cli="$VANTRE_ROOT/build/cli/vantre-cli"

if (($# == 1)); then
  exec "$cli" info "$1"
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
document="$tmp/document.qwd"
"$cli" new "$document"
"$cli" info "$document"
