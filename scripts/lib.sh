# shellcheck shell=bash
# Shared by scripts/play, scripts/test and scripts/bench; sourced, never run.
# Every function works from any current directory: paths hang off QUENDAR_ROOT.

QUENDAR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# What a fresh Debian machine needs to build, test and run the game.
QUENDAR_PACKAGES=(
  cmake ninja-build g++ pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libsodium-dev libcurl4-openssl-dev
  fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool
)

quendar_log() {
  echo "[quendar] $*" >&2
}

quendar_missing_packages() {
  local package
  for package in "${QUENDAR_PACKAGES[@]}"; do
    if [[ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" != "install ok installed" ]]; then
      echo "$package"
    fi
  done
}

# Installs the missing packages as root; otherwise names the one command needed and stops.
quendar_require_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    quendar_log "not a Debian system: make sure these are installed: ${QUENDAR_PACKAGES[*]}"
    return 0
  fi
  local missing
  mapfile -t missing < <(quendar_missing_packages)
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  if ((EUID != 0)); then
    quendar_log "missing packages; install them with:"
    echo "sudo apt-get install ${missing[*]}"
    exit 1
  fi
  quendar_log "installing ${missing[*]}"
  apt-get update >&2
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" >&2
}

# quendar_configure TREE BUILD_TYPE [CMAKE_ARGS...]: configures build/TREE once;
# after that the generated build re-runs CMake itself when CMakeLists.txt changes.
quendar_configure() {
  local tree="$QUENDAR_ROOT/build/$1" build_type="$2"
  shift 2
  if [[ -f "$tree/build.ninja" ]]; then
    return 0
  fi
  cmake -S "$QUENDAR_ROOT" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "$@" >&2
}

# quendar_build TREE [TARGETS...]: builds the targets (all when none are given).
quendar_build() {
  local tree="$QUENDAR_ROOT/build/$1"
  shift
  local targets=()
  if (($# > 0)); then
    targets=(--target "$@")
  fi
  cmake --build "$tree" "${targets[@]}" >&2
}
