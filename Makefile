# The two commands of the README, `make run` and `make check`, and
# `make package` for the Debian package. Each installs the Debian packages
# it needs that are missing, configures and builds first: `make run` and
# `make package` only what the game needs, `make check` what the tests need
# too. `make bench` adds the benchmarks to the build.
.PHONY: all deps deps-run deps-build deps-bench configure build run check package bench clean

all: build

deps-run:
	@bash scripts/install-deps.sh run

deps-build:
	@bash scripts/install-deps.sh build

deps:
	@bash scripts/install-deps.sh check

deps-bench:
	@bash scripts/install-deps.sh bench

configure: deps-run
	@test -f build/build.ninja || cmake --preset default

build: configure
	@cmake --build --preset default

run: build
	@./build/game/vurtle-quimp

# A build folder configured before GoogleTest was installed holds no tests:
# configuring again takes them in. What only running the tests needs (X
# servers, weston, PulseAudio, ImageMagick, lintian, ...) is installed while
# the build runs, its output shown after the build (and kept in
# build/install-deps.log); first, if sudo would ask for a password. Then
# every test runs once, with no retry: the weston and audio-server ones too.
check: deps-build
	@mkdir -p build
	@deps=""; \
	if [ "$$(id -u)" = 0 ] || sudo -n true 2>/dev/null; then \
	    bash scripts/install-deps.sh check >build/install-deps.log 2>&1 & deps=$$!; \
	else \
	    bash scripts/install-deps.sh check || exit 1; \
	fi; \
	{ test -f build/tests/CTestTestfile.cmake || cmake --preset default; } && cmake --build --preset default; \
	built=$$?; \
	if [ -n "$$deps" ]; then \
	    wait $$deps; installed=$$?; cat build/install-deps.log; \
	    [ $$installed = 0 ] || { echo "make check: installing what the tests need failed" >&2; exit 1; }; \
	fi; \
	exit $$built
	@ctest --preset check

# build/vurtle-quimp_<version>_amd64.deb
package: build
	@cmake --build --preset default --target package

bench: deps-bench
	@cmake --preset bench >/dev/null
	@cmake --build --preset default

clean:
	rm -rf build
