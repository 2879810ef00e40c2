# Tovrask: `make run` starts the program, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 60

# A sanitizer finding ends the process with this status (tests/common/sanitizer.h
# holds the same number), never with one of the programs' own statuses.
SANITIZER_ENV = ASAN_OPTIONS=exitcode=86:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1 \
	UBSAN_OPTIONS=exitcode=86:halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0

.PHONY: all deps configure build test run calc bench bench-ui install clean format
.PHONY: sanitize fuzz fresh-test package package-check translations

all: build

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Builds only the window program and the chart library it loads, not every
# test program.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target tovrask tovrask_charts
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

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake -S . -B $(BUILD)-sanitize -DTOVRASK_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && $(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Each fuzz harness of fuzz/ for FUZZ_SECONDS seconds.
fuzz:
	./scripts/install-deps.sh fuzz
	cmake -S . -B $(BUILD)-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTOVRASK_BUILD_FUZZ=ON \
		-DTOVRASK_BUILD_UI=OFF -DTOVRASK_BUILD_TESTS=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) ./scripts/run-fuzzers.sh $(BUILD)-fuzz

# `make test` in a fresh minimal Debian 12 root with only make and git added.
fresh-test:
	./scripts/install-deps.sh fresh
	./scripts/fresh-test.sh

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
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-bench-ui $(BUILD)-sanitize $(BUILD)-fuzz
