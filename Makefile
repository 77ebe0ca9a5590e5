# make run   installs what is missing, builds and starts Ampleton
# make test  installs what is missing, builds and runs the whole test suite
# make package  builds the Debian package ampleton_VERSION_ARCH.deb in the build folder
# make sanitize-test  the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer,
#            in its own build folder; the first report stops the program, so its test fails
# make fuzz-build  the libFuzzer targets of fuzz/ with clang, in build-fuzz
# make fuzz-run    each fuzz target for FUZZ_SECONDS on its corpus (scripts/fuzz-run)
# make fuzz-seeds  writes the generated seed inputs of fuzz/corpus again
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 25
SANITIZE_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0

.PHONY: all deps configure build run test sanitize-test fuzz-build fuzz-run fuzz-seeds bench package \
	clean format

all: build

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/ampleton

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

sanitize-test: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja $(CMAKE_FLAGS) -DAMPLETON_SANITIZE=address,undefined
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	$(SANITIZE_ENV) ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja $(CMAKE_FLAGS) -DAMPLETON_FUZZ=ON \
		-DCMAKE_CXX_COMPILER=clang++-14
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers fuzz_make_seeds

fuzz-run: fuzz-build
	FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_ARGS="$(FUZZ_ARGS)" ./scripts/fuzz-run $(FUZZ_SECONDS)

fuzz-seeds: fuzz-build
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
		QT_QPA_PLATFORM=offscreen $(FUZZ_BUILD)/bin/fuzz_make_seeds fuzz/corpus

package: build
	cd $(BUILD) && cpack -G DEB

bench: build
	for b in $(BUILD)/bin/bench_*; do $$b; done

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
