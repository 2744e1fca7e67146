# The two commands of the README, `make run` and `make check`, and
# `make package` for the Debian package. Each installs the Debian packages
# it needs that are missing, configures and builds first: `make run` and
# `make package` only what the game needs, `make check` what the tests need
# too. `make bench` adds the benchmarks to the build.
.PHONY: all deps deps-run deps-bench configure build run check package bench clean

all: build

deps-run:
	@bash scripts/install-deps.sh run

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
# configuring again takes them in.
# Sound through a real audio server and the runs under weston share the
# machine's processors with everything else and lean on its timing: each of
# their tests may run three times before it counts as failed. They run two
# at a time, but the one with sound alone.
check: deps
	@test -f build/tests/CTestTestfile.cmake || cmake --preset default
	@cmake --build --preset default
	@ctest --preset default
	@ctest --test-dir build -L "pulse|wayland" -j2 --repeat until-pass:3 --output-on-failure

# build/vurtle-quimp_<version>_amd64.deb
package: build
	@cmake --build --preset default --target package

bench: deps-bench
	@cmake --preset bench >/dev/null
	@cmake --build --preset default

clean:
	rm -rf build
