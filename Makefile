# Front door: every target installs what it needs first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
WIN_BUILD  ?= build-win
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja

.PHONY: all deps build run test test-fast test-asan windows test-windows bench pictures clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-game $(BUILD)

# The normal build's tests, the same tests under the sanitizers, then the
# Windows program's tests under Wine.
test: test-fast test-asan test-windows

test-fast: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DLUMAROW_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The Windows program, cross-built: $(WIN_BUILD)/lumarow.exe.
windows:
	@scripts/install-deps windows
	cmake -S . -B $(WIN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake
	cmake --build $(WIN_BUILD) -j $(JOBS)

# Its tests run it under Wine on a private Xvfb, against pictures from the
# Windows build of the replay tool, also run under Wine.
test-windows: windows
	ctest --test-dir $(WIN_BUILD) --output-on-failure -j $(JOBS)

bench: build
	@scripts/run-benchmarks $(BUILD)

# Redraws the picture set in res/ (never part of the build).
pictures: deps
	/usr/bin/python3 tools/draw_pictures.py res

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WIN_BUILD)
