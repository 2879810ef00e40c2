#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tovrask need,
# only those that are missing. Uses sudo when not run as root.
# With the argument "package" also the tools that build and check the Debian
# package, and its Build-Depends from debian/control.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake gcc g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins qt6-charts-dev libqt6opengl6-dev
  qt6-l10n-tools qt6-translations-l10n librsvg2-bin
  xvfb xauth util-linux fonts-dejavu-core fonts-liberation2 locales
  bash-completion man-db groff-base strace
)
if [ "${1:-}" = package ]; then
  packages+=(dpkg-dev debhelper lintian desktop-file-utils appstream)
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
updated=false
update_once() {
  if [ "$updated" = false ]; then
    $sudo apt-get update
    updated=true
  fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  update_once
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ "${1:-}" = package ] && ! dpkg-checkbuilddeps >/dev/null 2>&1; then
  echo "Installing the package's Build-Depends"
  update_once
  $sudo apt-get build-dep -y --no-install-recommends ./
fi
