#!/usr/bin/env bash
# Installs the Debian packages the project needs, and only those that are
# missing; quiet and quick when everything is there already.
#
#   install-deps.sh run     building, running and packaging the game (make run)
#   install-deps.sh build   that and what building the tests needs
#   install-deps.sh check   that and what running the tests needs (make check,
#                           the default)
#   install-deps.sh bench   that and what the benchmarks need
#
# One package a line, in the list of the first command that needs it; each
# command installs its own list and those above it. `make check` builds
# while this installs what only running the tests needs.
set -euo pipefail

run_packages=(
  build-essential
  cmake
  dpkg-dev            # dpkg-buildflags: the hardening flags; dpkg-shlibdeps for the package
  file                # the package's dependencies are found from its ELF files
  fonts-liberation
  libgl-dev
  libsdl2-dev
  libsdl2-mixer-dev
  libxcb-xfixes0-dev
  libxcb1-dev
  ninja-build
  pkg-config
  qt6-base-dev
  qt6-wayland         # the game as a native client of a Wayland desktop
)

build_packages=(
  libgmock-dev
  libgtest-dev
)

check_packages=(
  appstream           # the package's metainfo
  at-spi2-core        # the accessibility bus, for the screen reader's view
  dbus-bin            # dbus-run-session: the tests' and the audio servers' own bus
  dbus-daemon
  desktop-file-utils  # the package's desktop entry
  devscripts          # hardening-check
  hsetroot
  imagemagick         # screenshots of the end-to-end tests
  libglib2.0-bin      # gdbus
  libnss-wrapper      # a user database of the test's own
  lintian
  openbox
  pipewire            # the other audio server of the sound tests; pipewire-alsa and
  wireplumber         # pipewire-audio-client-libraries would remove pulseaudio
  pulseaudio          # the sound tests' own audio server
  pulseaudio-utils    # parec, pactl
  python3-pyatspi     # the game walked as a screen reader walks it
  weston              # the end-to-end tests on a Wayland compositor
  xwayland            # and as an X11 client inside it
  x11-utils
  xauth
  xcompmgr
  xdotool
  xinput              # whether the X server has taken a release (the title bar test)
  xvfb
)

bench_packages=(
  libbenchmark-dev
  libxcb-damage0-dev  # bench-xmap times windows by the X server's own events
  libxcb-xtest0-dev
)

set_name=${1:-check}
case "$set_name" in
  run) packages=("${run_packages[@]}") ;;
  build) packages=("${run_packages[@]}" "${build_packages[@]}") ;;
  check) packages=("${run_packages[@]}" "${build_packages[@]}" "${check_packages[@]}") ;;
  bench) packages=("${run_packages[@]}" "${build_packages[@]}" "${check_packages[@]}" "${bench_packages[@]}") ;;
  *) echo "usage: $0 [run|build|check|bench]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# The package lists once an hour at most: `make check` installs twice.
if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*_Packages*' -mmin -60 2>/dev/null | head -n 1)" ]; then
    $sudo apt-get update -qq
fi
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
