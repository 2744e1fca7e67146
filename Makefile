# The two commands of the README, `make run` and `make check`, and
# `make package` for the Debian package.
# All three install what is missing, configure and build first.
.PHONY: all deps configure build run check package clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@test -f build/build.ninja || cmake --preset default

build: configure
	@cmake --build --preset default

run: build
	@./build/game/vurtle-quimp

check: build
	@ctest --preset default

# build/vurtle-quimp_<version>_amd64.deb
package: build
	@cmake --build --preset default --target package

clean:
	rm -rf build
