# Tovrask: `make run` starts the program, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test run calc bench bench-ui install clean format

all: build

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Builds only the window program, not every test program.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target tovrask
	$(BUILD)/ui/tovrask

calc: build
	$(BUILD)/cli/tovrask-calc $(BUILD)/ui

bench: deps
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DTOVRASK_BUILD_BENCH=ON -DTOVRASK_BUILD_UI=OFF -DTOVRASK_BUILD_TESTS=OFF
	cmake --build $(BUILD)-bench -j $(JOBS) --target tovrask_bench tovrask-calc rows_baseline
	$(BUILD)-bench/bench/tovrask_bench
	bench/calc_process_bench.sh $(BUILD)-bench/cli/tovrask-calc $(BUILD)-bench/bench/rows_baseline

bench-ui: deps
	cmake -S . -B $(BUILD)-bench-ui -DCMAKE_BUILD_TYPE=Release -DTOVRASK_BUILD_BENCH=ON -DTOVRASK_BUILD_TESTS=OFF
	cmake --build $(BUILD)-bench-ui -j $(JOBS) --target tovrask_ui_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)-bench-ui/bench/ui/tovrask_ui_bench

install: build
	cmake --install $(BUILD)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-bench-ui
