# The two commands of the README: `make run` and `make check`.
# Both install what is missing, configure and build first.
.PHONY: all deps configure build run check clean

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

clean:
	rm -rf build
