# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# Two commands do all the set-up on a fresh Debian machine: `make run` and `make test`.
JOBS ?= $(shell nproc)
BUILD := build
SANITIZE_BUILD := build/sanitize
FUZZ_BUILD := build/fuzz
FUZZ_SECONDS ?= 10
FUZZ_COVERAGE_BUILD := build/fuzz-coverage

PREFIX ?= /usr/local

# The compiler cache keys on paths below the clone, so another clone of the same sources hits it too.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: all setup build build-sanitize run check test bench bench-compare bench-startup fuzz fuzz-smoke fuzz-coverage screenshots
.PHONY: install package clean

all: build

setup:
	@bash scripts/setup.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

$(SANITIZE_BUILD)/build.ninja:
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMATIK_SANITIZE=ON

build-sanitize: setup $(SANITIZE_BUILD)/build.ninja
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/app && ./lumatik

# The quick loop: the optimised tree and its tests, without the real-program, install and package runs.
QUICK_SKIP := ^(program_|install_tree|debian_package)
check: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS) -E '$(QUICK_SKIP)'

# Every test runs twice: in the optimised tree, which is the program users get, and under AddressSanitizer and
# UndefinedBehaviorSanitizer; undefined behaviour often shows in only one of the two.
test: build build-sanitize
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz-smoke

bench: build
	@for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done; true

# The resampler against Pillow's bicubic resize (Debian's python3-pil) on the same cases, with the ratios.
bench-compare: build
	/usr/bin/python3 bench/scaling/pillow_compare.py $(BUILD)/bench/scaling_bench

# The real program under a virtual X server at three screen sizes: start-up, game start, CPU at rest, memory.
bench-startup: build
	bash bench/startup.sh $(BUILD)/app/lumatik $(BUILD)/app

$(FUZZ_BUILD)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMATIK_FUZZ=ON

# A short bounded run of every fuzz target, so that a finding fails the test run.
fuzz-smoke: setup $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	@bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The long run, two targets at a time, keeping what it finds in the committed corpus: make fuzz FUZZ_SECONDS=600
fuzz: FUZZ_SECONDS = 300
fuzz: setup $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	@bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) 2 keep

$(FUZZ_COVERAGE_BUILD)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_COVERAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DLUMATIK_FUZZ=ON -DLUMATIK_FUZZ_COVERAGE=ON

# How much of the parsers the committed corpus reaches by itself (line coverage, clang source-based).
fuzz-coverage: setup $(FUZZ_COVERAGE_BUILD)/build.ninja
	cmake --build $(FUZZ_COVERAGE_BUILD) -j $(JOBS) --target fuzz_targets
	@bash scripts/fuzz_coverage.sh $(FUZZ_COVERAGE_BUILD)

# The installed form below PREFIX (DESTDIR is honoured): make install PREFIX=$$HOME/.local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

# The Debian package, build/lumatik_<version>_amd64.deb.
package: build
	cd $(BUILD) && cpack -G DEB

# The README's pictures: the real program's journey at 1024 x 768, its main pages copied to docs/.
screenshots: build
	bash scripts/screenshots.sh $(BUILD)

clean:
	rm -rf $(BUILD)
