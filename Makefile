# Tovrask: `make run` starts the program, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test run calc bench bench-ui install clean format package package-check translations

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

# The Debian package, built by dpkg-buildpackage from a copy of the sources in
# $(BUILD)/package/tovrask, so the .deb lands in $(BUILD)/package.
PACKAGE_DIR = $(BUILD)/package

package:
	./scripts/install-deps.sh package
	rm -rf $(PACKAGE_DIR)
	mkdir -p $(PACKAGE_DIR)/tovrask
	tar --exclude=./.git --exclude='./build*' --exclude='./$(BUILD)' -cf - . | tar -xf - -C $(PACKAGE_DIR)/tovrask
	cd $(PACKAGE_DIR)/tovrask && dpkg-buildpackage -us -uc -b -j$(JOBS)

# Lintian without an error or a warning, then the unpacked package's checks.
package-check: package
	lintian --fail-on error,warning --info $(PACKAGE_DIR)/*.changes
	./tests/package/installed_test.sh $(PACKAGE_DIR)/tovrask_*.deb

# lupdate: the window's texts from the sources into ui/translations/*.ts.
translations: configure
	cmake --build $(BUILD) --target update_translations

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-bench-ui
