#!/bin/sh
# Installs the Debian packages that are missing for a purpose: "run" (build and start the
# viewer), "input" (the same, and give it input: scripts/run.sh --pose or --input), "test" (build
# and run every test), "web" (build the web page), "pictures" (make the README's pictures),
# "guide" (make the pictures of docs/drawing.md) or "windows" (cross-build, package and test the
# Windows program). Runs apt-get as root, through sudo otherwise.
set -eu
cd "$(dirname "$0")/.."

run_packages="cmake make g++ pkg-config freeglut3-dev libgl1-mesa-dri xvfb xauth x11-utils imagemagick"
test_packages="$run_packages clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev xdotool valgrind desktop-file-utils dpkg-dev file clang-format clang-tidy cppcheck"
# The web page and its browser tests. The Node they run on is Debian's (see below); npm only
# installs the tests' packages, so the machine's own is used where there is one.
# qrencode prints the page's network address as a QR code (scripts/web.sh serve --lan), which
# the tests read back with zbar-tools. pandoc publishes the guide beside the page as HTML.
web_packages="cmake make emscripten qrencode pandoc"
test_packages="$test_packages emscripten chromium qrencode zbar-tools pandoc"
# The page's tests in the other two engines: Firefox, and WebKitGTK's driver and MiniBrowser
# (both on Xvfb; xdotool moves WebKit's pointer).
test_packages="$test_packages firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0"
# The page heard through a screen reader: Orca in Firefox, speaking through speech-dispatcher and
# espeak-ng, on its own session D-Bus and accessibility bus; pyatspi reads the page's names.
test_packages="$test_packages orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng at-spi2-core python3-pyatspi"
# The benchmarks' frame probe (Xlib), and the profiler that finds where their time goes.
test_packages="$test_packages libx11-dev linux-perf"
# The end-to-end tests' synthetic keyboard and mouse (XTest).
test_packages="$test_packages libxtst-dev"
# The pictures of docs/drawing.md, written and compared as PNG.
test_packages="$test_packages libpng-dev"
# The packaging tests: Debian's package checker, the AppStream validator, man and col.
test_packages="$test_packages lintian appstream man-db bsdextrautils"
# scripts/lint.sh's check of the shell scripts.
test_packages="$test_packages shellcheck"
# What configuring the tests needs, though a purpose builds only a few of them.
test_config_packages="libgtest-dev libbenchmark-dev libx11-dev libxtst-dev libpng-dev"
# tools/guide-pictures.sh: the guide's picture tools and the viewer, patched, on a private Xvfb.
guide_packages="$run_packages git $test_config_packages"
# scripts/run.sh --pose or --input: xdotool gives the viewer the input.
input_packages="$run_packages xdotool"
# tools/screenshots.sh: the viewer on a virtual display, driven by xdotool.
pictures_packages=$input_packages
# scripts/windows.sh: the mingw-w64 cross compiler, dpkg-dev to unpack freeglut's source package,
# GoogleTest's sources, NSIS for the installer, and Wine on a virtual display to run it all; the
# Linux build it compares with configures the tests, which need the rest.
windows_packages="$run_packages g++-mingw-w64-x86-64-posix dpkg-dev googletest nsis wine wine64"
windows_packages="$windows_packages $test_config_packages"

# scripts/release.sh: the Debian package, with what CPack needs to work out its Depends and
# lintian to check it (it calls the windows and web set-ups for the rest).
release_packages="$run_packages dpkg-dev file lintian"
# scripts/reproducible.sh: two releases from clones, compared by diffoscope.
reproducible_packages="$release_packages git diffoscope-minimal"

case "${1:-}" in
  run) wanted=$run_packages ;;
  input) wanted=$input_packages ;;
  test) wanted=$test_packages ;;
  web) wanted=$web_packages ;;
  pictures) wanted=$pictures_packages ;;
  guide) wanted=$guide_packages ;;
  windows) wanted=$windows_packages ;;
  release) wanted=$release_packages ;;
  reproducible) wanted=$reproducible_packages ;;
  *) echo "usage: $0 run|input|test|web|pictures|guide|windows|release|reproducible" >&2; exit 2 ;;
esac

# The project's scripts run Node as build/node/bin/node, and it is always Debian's: a newer Node
# the machine took from elsewhere would hide what fails on Debian 12's own (it once did). Where
# the machine's nodejs package is Debian's, or there is none, Debian's is installed and linked
# there. Where it is another (NodeSource's, say), Debian's is unpacked there instead, beside
# it, with the Debian libraries it loads; the machine's Node stays as it is.
node_elsewhere=""
case "$1" in
  test | web)
    case "$(dpkg-query -W -f='${Status} ${Maintainer}' nodejs 2>/dev/null || true)" in
      "install ok installed"*Debian*) ;;
      "install ok installed"*)
        node_elsewhere=yes
        wanted="$wanted libbrotli1 libc-ares2 libicu72 libnghttp2-14 libssl3 libuv1 zlib1g node-acorn node-cjs-module-lexer node-undici"
        ;;
      *) wanted="$wanted nodejs" ;;
    esac
    if [ "$1" = test ] && ! command -v npm >/dev/null 2>&1; then wanted="$wanted npm"; fi
    ;;
esac

if [ "$(id -u)" -eq 0 ]; then as_root=""; else as_root="sudo"; fi
missing=""
for package in $wanted; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  # Waits for another apt or dpkg run to finish instead of failing at once.
  $as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
  # Set through env, after sudo, whose reset of the environment would drop it.
  # shellcheck disable=SC2086 # the list is meant to split into words
  $as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends $missing
fi

case "$1" in test | web) ;; *) exit 0 ;; esac
node_dir=build/node
mkdir -p "$node_dir/bin"
if [ -z "$node_elsewhere" ]; then
  ln -sfn /usr/bin/node "$node_dir/bin/node"
  rm -rf "$node_dir/version" "$node_dir/debs" "$node_dir/root"
else
  # Debian's newest nodejs, whatever version the machine's own has.
  version=$(apt-cache show nodejs | awk -v RS= '/\nMaintainer:[^\n]*Debian/ { match($0, /\nVersion: [^\n]*/); print substr($0, RSTART + 10, RLENGTH - 10) }' | sort -V | tail -n 1)
  [ -n "$version" ] || { echo "setup: apt knows no Debian nodejs; is Debian's archive in its sources?" >&2; exit 1; }
  if [ "$(cat "$node_dir/version" 2>/dev/null)" != "$version" ]; then
    rm -rf "$node_dir/debs" "$node_dir/root" && mkdir -p "$node_dir/debs"
    # As root, apt's download sandbox user cannot write to the project's folder.
    download() { (cd "$node_dir/debs" && apt-get -o APT::Sandbox::User="$(id -un)" download -qq "nodejs=$version" "libnode108=$version"); }
    download || { $as_root apt-get -o DPkg::Lock::Timeout=600 update -qq && download; }
    for deb in "$node_dir"/debs/*.deb; do dpkg-deb -x "$deb" "$node_dir/root"; done
    libnode=$(find "$node_dir/root" -name 'libnode.so.*' | head -n 1)
    cat >"$node_dir/bin/node" <<END
#!/bin/sh
# Debian's Node $version, unpacked beside the machine's own by scripts/setup.sh.
LD_LIBRARY_PATH="$(cd "$(dirname "$libnode")" && pwd)\${LD_LIBRARY_PATH:+:\$LD_LIBRARY_PATH}" exec "$(pwd)/$node_dir/root/usr/bin/node" "\$@"
END
    chmod +x "$node_dir/bin/node"
    echo "$version" >"$node_dir/version"
  fi
fi
used="Node for the project: $("$node_dir/bin/node" --version), Debian's"
if [ -n "$node_elsewhere" ]; then used="$used, in $node_dir; the machine's own is $(node --version 2>/dev/null || echo elsewhere)"; fi
echo "$used"
if [ "$1" = test ]; then echo "npm for the tests' packages: $(npm --version), the machine's"; fi
