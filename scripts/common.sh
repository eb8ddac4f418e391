# shellcheck shell=bash
# Shared by test.sh and run.sh (sourced, not run): the Debian 12 packages the project needs, their
# installation, and configuring a build tree.

# Let every checkout of the project share one compiler cache: paths inside the tree are hashed
# relative to it, and the build directory's absolute path is left out of debug-info hashes.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

# Everything the builds, tests, benchmarks and fuzzers need. Add new needs to the group they belong
# to.
# python3 runs the layering check (scripts/check_layering.py).
VANTRE_TOOL_PACKAGES=(build-essential g++ cmake ninja-build pkg-config ccache python3 clang-format)
# xvfb (with xauth for xvfb-run) gives the screenshot tests a real X display.
# qpdf checks the structure of written PDFs; poppler-utils (pdftotext, pdffonts) reads their text
# and fonts back; ghostscript renders them to pictures; GNU time gives bench/pdf_vs_office.sh the
# peak memory of each conversion; cups-daemon and cups-client give the print test its own
# scheduler (cupsd) with a queue that writes to a file.
VANTRE_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth qpdf poppler-utils
  ghostscript time cups-daemon cups-client)
# clang-14 builds the fuzz targets; libFuzzer itself ships in libclang-rt-14-dev, and llvm-14 brings
# the symbolizer that turns sanitizer reports into file and line numbers.
VANTRE_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev llvm-14)
# Qt 6 for the platform layer (drawing, printing, PDF; qt6-base-dev brings the GL headers its CMake
# files look for), fontconfig with its headers (the font alias file is checked through its API), and
# the fonts that stand in for the Windows faces documents name: the AR PL and Noto CJK faces for the
# Chinese system faces, WenQuanYi Zen Hei as a second sans face, Liberation for Times New Roman,
# Arial and Courier New; Qt's own translations, so file dialogs and Qt's other texts speak Chinese
# like the rest of the editor.
# libjpeg-turbo decodes JPEG pictures in memory, libpng the PNG pictures of RTF documents, giflib
# the GIF pictures of page backgrounds; libgsf reads the compound files of embedded objects for
# their presentation pictures. The PDF writer finds glyphs with FreeType, subsets fonts with
# HarfBuzz and compresses with libdeflate. Print jobs go to CUPS through libcups.
VANTRE_LIBRARY_PACKAGES=(qt6-base-dev fontconfig libfontconfig-dev fonts-noto-cjk fonts-arphic-ukai
  fonts-arphic-uming fonts-wqy-zenhei fonts-liberation2 qt6-translations-l10n libjpeg62-turbo-dev
  libpng-dev libgif-dev libgsf-1-dev libfreetype-dev libharfbuzz-dev zlib1g-dev libdeflate-dev
  libcups2-dev)
# libcurl for documents on HTTP and FTP servers; python3 (a tool above) with pyftpdlib serves them
# to the tests (which start their own servers on 127.0.0.1).
VANTRE_NETWORK_PACKAGES=(libcurl4-openssl-dev python3-pyftpdlib)
# The office suite that converts Word documents to RTF, run headless (about 270 MB installed).
VANTRE_OFFICE_PACKAGES=(libreoffice-writer-nogui)
# The editor registers the ".qwd" association with the desktop: update-mime-database and
# update-desktop-database bring a changed MIME type and desktop entry into effect.
VANTRE_DESKTOP_PACKAGES=(shared-mime-info desktop-file-utils)

VANTRE_PACKAGES=(
  "${VANTRE_TOOL_PACKAGES[@]}"
  "${VANTRE_TEST_PACKAGES[@]}"
  "${VANTRE_FUZZ_PACKAGES[@]}"
  "${VANTRE_LIBRARY_PACKAGES[@]}"
  "${VANTRE_NETWORK_PACKAGES[@]}"
  "${VANTRE_OFFICE_PACKAGES[@]}"
  "${VANTRE_DESKTOP_PACKAGES[@]}"
)

VANTRE_JOBS="${JOBS:-2}"

vantre_log() { printf '==> %s\n' "$*" >&2; }

# Installs the packages of VANTRE_PACKAGES that dpkg does not know as installed.
vantre_install_packages() {
  local missing=() pkg
  for pkg in "${VANTRE_PACKAGES[@]}"; do
    if [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$pkg" 2>/dev/null)" != ii* ]]; then
      missing+=("$pkg")
    fi
  done
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  vantre_log "installing ${missing[*]}"
  local sudo=()
  if ((EUID != 0)); then
    if command -v sudo >/dev/null; then
      sudo=(sudo)
    else
      echo "missing packages (${missing[*]}) and not root: run as root to install them" >&2
      return 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# vantre_configure DIR [cmake options...]: configures DIR with Ninja. A tree made by another
# generator cannot be switched, so it is cleared first.
vantre_configure() {
  local dir="$1"
  shift
  local generator=(-G Ninja)
  if [[ -f "$dir/CMakeCache.txt" ]]; then
    if grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
      generator=()
    else
      vantre_log "$dir was made by another generator: clearing it"
      rm -rf "$dir"
    fi
  fi
  cmake -S "$VANTRE_ROOT" -B "$dir" "${generator[@]}" -Wno-dev "$@" >&2
}

vantre_build() {
  local dir="$1"
  shift
  ninja -C "$dir" -j "$VANTRE_JOBS" "$@" >&2
}
