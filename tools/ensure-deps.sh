#!/bin/bash
# Installs from Debian's packages what building and testing need, only when something is missing:
# cmake, g++, make, script and tmux (for the terminal tests), the GoogleTest sources, and pkg-config with
# the SDL2 and SDL2_mixer headers and libraries (sound, loaded by the interpreter at the first sound); with the
# argument "fuzz", also clang and its fuzzer runtime.
set -euo pipefail

missing=()
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v g++ >/dev/null 2>&1 || missing+=(g++)
command -v make >/dev/null 2>&1 || missing+=(make)
command -v script >/dev/null 2>&1 || missing+=(bsdutils)
command -v tmux >/dev/null 2>&1 || missing+=(tmux)
dpkg -s libgtest-dev >/dev/null 2>&1 || missing+=(libgtest-dev)
command -v pkg-config >/dev/null 2>&1 || missing+=(pkg-config)
dpkg -s libsdl2-dev >/dev/null 2>&1 || missing+=(libsdl2-dev)
dpkg -s libsdl2-mixer-dev >/dev/null 2>&1 || missing+=(libsdl2-mixer-dev)
if [[ ${1:-} == fuzz ]]; then
    command -v clang++ >/dev/null 2>&1 || missing+=(clang)
    dpkg -s libclang-rt-dev >/dev/null 2>&1 || missing+=(libclang-rt-dev)
fi

if ((${#missing[@]} == 0)); then exit 0; fi

echo "Installing missing packages: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${missing[@]}"
