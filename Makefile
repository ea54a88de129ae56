# Front door: every target installs what it needs first. `make run` needs
# only the player's packages and builds only the game; the rest need the
# developer's.
BUILD      ?= build
ASAN_BUILD ?= build-asan
DIST       ?= dist
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
WIN_BUILD  ?= build-win
WEB_BUILD  ?= build-web
WASM_BUILD ?= build-wasm
# An unoptimised web build, for the browser test of the message boxes.
WASM_DEBUG_BUILD ?= build-wasm-debug
WEB_PORT   ?= 8000
JOBS       ?= $(shell nproc)
# Warnings are errors for developers and CI (the CMake default is off).
CONFIG     := -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMAROW_WERROR=ON
# The Windows program that the packages hold (make windows-program).
WINDOWS_EXE ?= $(WIN_BUILD)/lumarow.exe

.PHONY: all deps deps-player game build run test test-fast test-asan windows windows-program test-windows web serve-web test-web bench-web bench package check-reproducible fuzz pictures clean

all: build

deps:
	@scripts/install-deps developer

deps-player:
	@scripts/install-deps player

# Only the game: configured without the tests when the folder is new, so
# that a player needs neither GoogleTest nor the benchmark library.
game: deps-player
	@test -f $(BUILD)/build.ninja || \
	  cmake -S . -B $(BUILD) $(CONFIG) -DLUMAROW_TESTS=OFF -DLUMAROW_BENCH=OFF
	cmake --build $(BUILD) -j $(JOBS) --target lumarow

run: game
	@scripts/run-game $(BUILD)

build: deps
	cmake -S . -B $(BUILD) $(CONFIG) -DLUMAROW_TESTS=ON -DLUMAROW_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

# The Windows program first (the install tests package it), then the normal
# build's tests, the same tests under the sanitizers, the Windows
# program's tests under Wine, and the web page's in Chromium.
test: windows test-fast test-asan test-windows test-web

test-fast: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) $(CONFIG) -DCMAKE_BUILD_TYPE=Debug -DLUMAROW_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The Windows program, cross-built: $(WIN_BUILD)/lumarow.exe, with its
# tests and benchmarks.
WIN_CONFIG := -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMAROW_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake
windows: deps
	cmake -S . -B $(WIN_BUILD) $(WIN_CONFIG) -DLUMAROW_TESTS=ON -DLUMAROW_BENCH=ON
	cmake --build $(WIN_BUILD) -j $(JOBS)

# The Windows program alone, for the packages: configured without the tests
# when the folder is new, as the game is.
windows-program: deps
	@test -f $(WIN_BUILD)/build.ninja || \
	  cmake -S . -B $(WIN_BUILD) $(WIN_CONFIG) -DLUMAROW_TESTS=OFF -DLUMAROW_BENCH=OFF
	cmake --build $(WIN_BUILD) -j $(JOBS) --target lumarow

# Its tests run it under Wine on a private Xvfb, against pictures from the
# Windows build of the replay tool, also run under Wine.
test-windows: windows
	ctest --test-dir $(WIN_BUILD) --output-on-failure -j $(JOBS)

# The web page: a static site in $(WEB_BUILD) (index.html and the files it
# loads, their compressed copies and the source maps), cross-built with emscripten in $(WASM_BUILD). The resources are embedded by the
# native build's rcembed, and its replay tool draws the browser tests'
# pictures.
web: deps
	@test -f $(BUILD)/build.ninja || \
	  cmake -S . -B $(BUILD) $(CONFIG) -DLUMAROW_TESTS=OFF -DLUMAROW_BENCH=OFF
	cmake --build $(BUILD) -j $(JOBS) --target rcembed replay
	cmake -S . -B $(WASM_BUILD) $(CONFIG) -DLUMAROW_TESTS=OFF -DLUMAROW_BENCH=OFF \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/emscripten.cmake \
	  -DLUMAROW_HOST_RCEMBED=$(CURDIR)/$(BUILD)/tools/rcembed \
	  -DLUMAROW_SITE_DIR=$(CURDIR)/$(WEB_BUILD)
	cmake --build $(WASM_BUILD) -j $(JOBS) --target web_site

serve-web: web
	@scripts/serve-web $(WEB_BUILD) $(WEB_PORT)

# The page in headless Chromium at device pixel ratio 1 and 2, and its
# layer for screen readers read from Chromium's accessibility tree; then
# the message boxes in a Debug build (its site in $(WASM_DEBUG_BUILD)/site),
# where the optimiser has inlined nothing.
test-web: web
	@scripts/install-web-test-deps
	node tests/web/web_test.mjs $(WEB_BUILD) $(BUILD)/tools/replay
	node tests/web/access_test.mjs $(WEB_BUILD)
	cmake -S . -B $(WASM_DEBUG_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMAROW_WERROR=ON \
	  -DLUMAROW_TESTS=OFF -DLUMAROW_BENCH=OFF -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/emscripten.cmake \
	  -DLUMAROW_HOST_RCEMBED=$(CURDIR)/$(BUILD)/tools/rcembed
	cmake --build $(WASM_DEBUG_BUILD) -j $(JOBS) --target web_site
	node tests/web/box_test.mjs $(WASM_DEBUG_BUILD)/site
	node tests/web/audit_test.mjs $(WEB_BUILD)

# What a first visit downloads, the time to the first frame against a bare
# page, Lighthouse's scores, and the memory after start-up, all served by
# make serve-web's server; Lighthouse's report in $(WASM_BUILD)/reports.
bench-web: web
	@scripts/install-web-test-deps
	node bench/web/web_bench.mjs $(WEB_BUILD) $(WASM_BUILD)/reports

bench: build
	@scripts/run-benchmarks $(BUILD)

# The Debian package, the Windows zip and installer, and their SHA256SUMS,
# into $(DIST); each built first. Their times are the last commit's (or
# SOURCE_DATE_EPOCH's), so the same commit always gives the same bytes.
package: deps game windows-program
	@scripts/package $(BUILD) $(WINDOWS_EXE) $(DIST)

# Builds the last commit twice in temporary folders (other paths, umask,
# time zone, locale and time), `make package web` in each, and compares
# every file they make; diffoscope shows what differs.
check-reproducible: deps
	@scripts/check-reproducible

# Each fuzz target for FUZZ_SECONDS on one core (clang's libFuzzer with
# ASan and UBSan); fails on any finding, which is kept in $(FUZZ_BUILD).
fuzz:
	@scripts/install-deps fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DLUMAROW_FUZZ=ON -DLUMAROW_TESTS=OFF -DLUMAROW_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Redraws the picture set in res/, with where its texts stand (never part
# of the build).
pictures: deps
	/usr/bin/python3 tools/draw_pictures.py res

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(DIST) $(FUZZ_BUILD) $(WIN_BUILD) $(WEB_BUILD) $(WASM_BUILD) $(WASM_DEBUG_BUILD)
