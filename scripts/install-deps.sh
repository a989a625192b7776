#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the screenshot tool need.
# Does nothing slow when everything is already installed.
set -euo pipefail

PACKAGES=(
  cmake g++ pkg-config make git ca-certificates
  qt6-base-dev libxkbcommon-dev xvfb xauth imagemagick x11-apps
  fonts-dejavu-core fonts-liberation2 fonts-noto-color-emoji fonts-noto-ui-core
  libpcre2-dev nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libxml2-dev
  libyaml-cpp-dev libzip-dev zipcmp zipmerge ziptool libmagic-dev libssl-dev
  libtree-sitter-dev libcld2-dev libdtl-dev libpoppler-cpp-dev libpango1.0-dev libcairo2-dev
  libicu-dev poppler-utils libgtest-dev libgmock-dev gettext libxml2-utils python3-yaml
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing missing packages: ${missing[*]}"
$SUDO apt-get update
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
