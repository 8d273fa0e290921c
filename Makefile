# Everything a fresh Debian 12 machine needs: `make run` starts the calendar, `make test` runs the
# whole suite headless, once as built and once under AddressSanitizer and UBSan.

BUILD      ?= build
ASAN_BUILD ?= build-asan
CLANG_BUILD ?= build-clang
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps build build-clang run test test-plain test-asan bench package screenshot format clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALENDAR_BENCH=ON $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory

# The whole tree, tests and benchmarks included, with Clang instead of GCC: a second compiler
# finds what the first lets through, and here any warning fails the build.
build-clang: deps
	@cmake -S . -B $(CLANG_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCALENDAR_BENCH=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON $(CMAKE_ARGS) >/dev/null
	@cmake --build $(CLANG_BUILD) -j $(JOBS) -- --no-print-directory

run: build
	$(BUILD)/app/the-calendar

# The Clang build first (a build is its whole check: every warning is an error), then one suite
# after the other, even under make -j: run at once, their serial X tests would overlap. Each step
# runs whatever the one before gave, so one run shows every failure; any failure fails the whole.
test:
	@status=0; \
	$(MAKE) --no-print-directory build-clang || status=1; \
	$(MAKE) --no-print-directory test-asan || status=1; \
	$(MAKE) --no-print-directory test-plain || status=1; \
	exit $$status

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCALENDAR_SANITIZE=ON -DCALENDAR_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) -- --no-print-directory
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD)

bench: build
	scripts/bench $(BUILD)

package: build
	cd $(BUILD) && cpack
	cp $(BUILD)/the-calendar_*.deb $(BUILD)/the-calendar-dbgsym_*.ddeb .
	@ls the-calendar_*.deb
