# Shared set-up for scripts/run and scripts/test: installs the Debian packages
# the build needs when they are missing. Sourced, not run.

VIRELKA_PACKAGES=(
  build-essential cmake ninja-build pkg-config lld
  qt6-base-dev qt6-svg-dev libgl-dev fonts-dejavu-core
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libxlsxwriter-dev zlib1g-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev
  python3-openpyxl
  nodejs chromium
)

# Only for scripts/test: the formatter its check runs (the version the tree is formatted with).
VIRELKA_CHECK_PACKAGES=(clang-format-14)

# Only for scripts/test --sanitize: clang with libFuzzer and the sanitizer run-times.
VIRELKA_SANITIZER_PACKAGES=(clang-14 libclang-rt-14-dev)

# Installs whatever of the given packages is missing; quiet when nothing is.
install_missing() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing missing packages: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

# Configures and builds the project into the given folder.
configure_and_build() {
  local build_dir="$1"; shift
  cmake -S "$ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$build_dir" --parallel "$(nproc)"
}
