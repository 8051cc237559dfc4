# Shared by ./run and ./test: installs what packages.txt lists and is missing, then configures and builds.
# Sourced, not run; the caller sets `here`.

say() { printf '%s\n' "$*" >&2; }
fail() { say "$(basename "$0"): $*"; exit 1; }

install_missing_packages() {
    local wanted missing=()
    command -v dpkg-query >/dev/null || fail "this needs a Debian system (dpkg-query not found)"
    mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$here/packages.txt" | grep .)
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    say "Installing ${#missing[@]} missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || fail "packages are missing (${missing[*]}) and sudo is not available; install them as root"
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq ||
        fail "apt-get update failed; check the network and the package sources"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
        fail "could not install: ${missing[*]}"
}

# configure PRESET: the build folder is build/PRESET.
configure() {
    local preset=$1
    if [ ! -f "$here/build/$preset/build.ninja" ]; then
        cmake --preset "$preset" -S "$here" >/dev/null || fail "cmake could not configure the '$preset' build"
    fi
}

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/tavro-ccache}"
