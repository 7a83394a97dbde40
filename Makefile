# The two commands of the contract: `make run` plays the game, `make test` runs the tests.
BUILD   ?= build
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all setup configure build test run bench fuzz assets levels clean

all: build

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# A window where there is a display; otherwise an offscreen run that saves a screenshot.
run: build
	@scripts/run $(BUILD)

bench: build
	@scripts/bench $(BUILD)

# The fuzz targets of tests/fuzz, built with clang and libFuzzer in their own directory
# (build-fuzz/); run them with scripts/fuzz run SECONDS (docs/RELIABILITY.md).
fuzz: setup
	@BUILD_JOBS=$(JOBS) scripts/fuzz build

# Regenerates the committed content (needs the generators' packages: scripts/setup --content).
assets:
	@scripts/setup --content
	@/usr/bin/python3 tools/assetgen/main.py --out assets
	@/usr/bin/python3 tools/levelgen/main.py --out assets/level

clean:
	@rm -rf $(BUILD)
