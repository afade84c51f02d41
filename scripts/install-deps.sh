#!/usr/bin/env bash
# Installs the Debian packages that building and running the program need; with --tests, also what
# the tests, the benchmarks and the fuzz targets need.
# Idempotent and quick when everything is already present; works as root or through sudo.
set -euo pipefail

PACKAGES=(
  # build
  cmake g++ make ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6
  libgsf-1-dev libglib2.0-dev libfreetype-dev libharfbuzz-dev libfontconfig-dev
  libmagick++-6.q16-dev mdbtools-dev mdbtools libsane-dev libasound2-dev
  # run
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-ipaexfont fonts-nanum xdg-utils shared-mime-info
  qt6-translations-l10n
)
if [ "${1:-}" = "--tests" ]; then
  PACKAGES+=(
    # tests: the test framework, PDF read-back, a private print server, the scanner test device
    libgtest-dev libgmock-dev poppler-utils cups-daemon cups-client sane-utils
    # a web page exported by the program, looked at in a real browser
    chromium-headless-shell
    # benchmarks and the peer libraries they compare with
    libbenchmark-dev libcairo2-dev libpolyclipping-dev libpotrace-dev libpixman-1-dev libwmf-dev
    libsqlite3-dev
    # fuzz targets
    clang libclang-rt-14-dev
  )
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  SUDO=(sudo -E)
fi
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}" >&2
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
