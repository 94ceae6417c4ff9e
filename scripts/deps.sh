#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those that are missing), then proves that
# the build finds every one of them by configuring a throw-away CMake tree that asks for the same
# packages as the real build; a package that is still missing is named and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # compilers and build tools
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-14-dev
  # windows: Qt 6 widgets and charts (charts need the OpenGL modules), Qt's Russian texts
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev libxkbcommon-dev libvulkan-dev
  qt6-translations-l10n qt6-qpa-plugins
  # network, compression, spreadsheets
  libcurl4-openssl-dev libssl-dev zlib1g-dev libxlsxwriter-dev
  # catalogue server
  libsqlite3-dev libcpp-httplib-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev openssl
  # opening exported files and addresses with the desktop's programs
  xdg-utils
  # installing and packaging: the icon's PNG sizes, the manual pages, the Debian packages
  librsvg2-bin help2man dpkg-dev file desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The proof: every package the build asks for, found by CMake as the build finds it.
check_dir=$(mktemp -d)
trap 'rm -rf "$check_dir"' EXIT
if ! cmake -S scripts/deps-check -B "$check_dir" -G Ninja >"$check_dir/log" 2>&1; then
  grep -E '^(Missing|  )' "$check_dir/log" | grep -v '^  *$' >&2 || cat "$check_dir/log" >&2
  echo "deps.sh: the build cannot find every package it needs (see above)." >&2
  exit 1
fi
