#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, once: it does nothing when they
# are all there. Needs root for the install.
set -euo pipefail

packages=(
  cmake ninja-build g++ libgtest-dev googletest libbenchmark-dev libpng-dev  # native build
  libcli11-dev libstb-dev                                                  # header-only, both targets
  g++-mingw-w64-i686 wine wine32:i386 fonts-wine                           # Windows target
  xvfb x11-apps x11-utils imagemagick                                      # dialog display, pictures
  g++-aarch64-linux-gnu qemu-user                                          # the core on Arm
  clang-14 libclang-rt-14-dev llvm-14                                      # fuzzers, symbolizer
  admesh assimp-utils opencollada-tools libxml2-utils                      # readers of the meshes
  blender python3-numpy prusa-slicer openscad                              # programs that open them
  clang-format-14                                                          # the layout check
)
# node and npm run the glTF validator (the build installs it with npm ci): Debian's, unless a node
# with its npm is there already.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then packages+=(nodejs npm); fi

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages: ${missing[*]}; run this script as root" >&2
  exit 1
fi
# wine32 is an i386 package.
dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
apt-get update -q
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
