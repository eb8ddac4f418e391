#!/usr/bin/env bash
# Builds Vantre on a Debian 12 machine, installing missing packages first (as root), then:
#   ./run.sh [DOCUMENT]      starts the editor "Vantre编辑器" (vantre), with DOCUMENT when given
#   ./run.sh --info FILE     shows what FILE holds (vantre-cli info FILE, JSON on stdout)
# The editor needs a graphical session ($DISPLAY or $WAYLAND_DISPLAY); without one it says so and
# suggests a virtual display (xvfb-run). Build output goes to stderr. VANTRE_BUILD_DIR chooses the
# build tree (default: build/), VANTRE_BUILD_TYPE its build type (default: RelWithDebInfo).
set -euo pipefail

VANTRE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/common.sh
source "$VANTRE_ROOT/scripts/common.sh"

usage() {
  echo "usage: $0 [document]" >&2
  echo "       $0 --info FILE" >&2
  exit 2
}

mode=editor
document=
case "${1:-}" in
  --info)
    (($# == 2)) || usage
    mode=info
    document="$2"
    ;;
  -h | --help) usage ;;
  *)
    (($# <= 1)) || usage
    document="${1:-}"
    ;;
esac

build="${VANTRE_BUILD_DIR:-$VANTRE_ROOT/build}"
vantre_install_packages
vantre_configure "$build" -DCMAKE_BUILD_TYPE="${VANTRE_BUILD_TYPE:-RelWithDebInfo}"

if [[ "$mode" == info ]]; then
  vantre_build "$build" vantre-cli
  exec "$build/cli/vantre-cli" info "$document"
fi

vantre_build "$build" vantre
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  cat >&2 <<MSG
The editor is built, but it needs a graphical session to show its window, and none was found
(\$DISPLAY and \$WAYLAND_DISPLAY are empty). Run ./run.sh from a desktop session, or start the
editor on a virtual display:
  xvfb-run -a $build/shell/vantre ${document:+"$document"}
To see what a document holds without a window: ./run.sh --info FILE
MSG
  exit 1
fi
if [[ -n "$document" ]]; then
  exec "$build/shell/vantre" "$document"
fi
exec "$build/shell/vantre"
