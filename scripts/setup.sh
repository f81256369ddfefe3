#!/usr/bin/env bash
# Installs the Debian packages Haulway needs, only those that are missing.
# Uses sudo when not run as root. With package names as arguments it installs those
# instead (CI's extra tools: .ci/tools.sh).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libgl-dev libepoxy-dev libimgui-dev libbullet-dev libopenal-dev
  libogg-dev libvorbis-dev
  libsqlite3-dev libglm-dev nlohmann-json3-dev libstb-dev libtinygltf-dev
  xvfb xauth
)
if [ $# -gt 0 ]; then packages=("$@"); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "setup: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
