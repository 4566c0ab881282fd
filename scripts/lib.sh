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

# quendar_configure TREE BUILD_TYPE [CMAKE_ARGS...]: configures build/TREE when it is new
# or was configured with other arguments; after that the generated build re-runs
# CMake itself when CMakeLists.txt changes.
quendar_configure() {
  local tree="$QUENDAR_ROOT/build/$1" build_type="$2"
  shift 2
  local wanted="-DCMAKE_BUILD_TYPE=$build_type $*"
  if [[ -f "$tree/build.ninja" && "$(cat "$tree/quendar-configured" 2>/dev/null)" == "$wanted" ]]; then
    return 0
  fi
  cmake -S "$QUENDAR_ROOT" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "$@" >&2
  echo "$wanted" >"$tree/quendar-configured"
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

# The headless battles a trained build learns from, each started by a script of
# scripts/training: fighters in a melee and in a standoff, archers on the field and
# on the walls, casters, the dead, barricades, two campaign levels under the
# player's orders (stances, spells, direct control) and a night of Endless Undead.
QUENDAR_TRAINING_RUNS=(
  "--level Tests/Melee --seconds 60 --script start.jsonl"
  "--level Tests/Standoff --seconds 30 --script start.jsonl"
  "--level Tests/Archers --seconds 30 --script start.jsonl"
  "--level Tests/WallArchers --seconds 30 --script start.jsonl"
  "--level Tests/Casters --seconds 30 --script start.jsonl"
  "--level Tests/Dead --seconds 30 --script start.jsonl"
  "--level Tests/Barricades --seconds 30 --script start.jsonl"
  "--level Levels/Level2 --seconds 60 --script orders.jsonl"
  "--level Levels/Level6 --seconds 60 --script orders.jsonl"
  "--mode endless --seconds 60 --script orders.jsonl"
)

# quendar_train BINARY PROFILE: plays the training battles with an instrumented
# BINARY, leaving their profile in the folder PROFILE (made anew) and a stamp,
# PROFILE/trained, once every run has ended well.
quendar_train() {
  local binary="$1" profile="$2" run
  rm -rf "$profile"
  mkdir -p "$profile/data"
  quendar_log "training on ${#QUENDAR_TRAINING_RUNS[@]} headless battles"
  for run in "${QUENDAR_TRAINING_RUNS[@]}"; do
    # A run keeps its preferences to itself; the data folder keeps anything else off the player's.
    # shellcheck disable=SC2086
    if ! (cd "$QUENDAR_ROOT/scripts/training" &&
      XDG_DATA_HOME="$profile/data" "$binary" --headless --seed 1 $run >>"$profile/training.log" 2>&1); then
      quendar_log "a training battle failed ($run): see $profile/training.log"
      return 1
    fi
  done
  touch "$profile/trained"
}

# quendar_build_trained TREE BUILD_TYPE TARGET [CMAKE_ARGS...]: builds TARGET in build/TREE,
# optimised by the profile of the training battles. build/TREE-train is the same build
# instrumented; it trains again whenever its game is newer than the last training.
quendar_build_trained() {
  local tree="$1" build_type="$2" target="$3"
  shift 3
  local profile="$QUENDAR_ROOT/build/$tree-profile"
  local trainer="$QUENDAR_ROOT/build/$tree-train/quendar"
  quendar_configure "$tree-train" "$build_type" -DQUENDAR_PROFILE=generate -DQUENDAR_PROFILE_DIR="$profile" \
    -DQUENDAR_LTO=OFF "$@"
  quendar_build "$tree-train" quendar
  if [[ ! -f "$profile/trained" || "$trainer" -nt "$profile/trained" ]]; then
    quendar_train "$trainer" "$profile"
  fi
  quendar_configure "$tree" "$build_type" -DQUENDAR_PROFILE=use -DQUENDAR_PROFILE_DIR="$profile" "$@"
  quendar_build "$tree" "$target"
}
