# One-command set-up on a fresh Debian 12 machine.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build test test-asan fuzz run bench soak package screenshots clean format windows-deps

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, in a
# build folder of its own. Leaks inside the system's libraries are
# suppressed by tests/lsan.supp; ours are not. The build step runs
# the test binaries too (to list their tests), so it gets the same settings.
# Built at -O1 with line tables only, as the sanitizers advise: it builds in
# half the time of an -O2 build with full debug information.
ASAN_BUILD ?= build-asan
# intercept_tls_get_addr=0: the leak checker otherwise walks each thread's
# dynamic TLS blocks at exit, and now and then one of them is no longer
# mapped (a library unloaded during the run) and the checker itself crashes
# ("Tracer caught signal 11", "DTLS" in its verbose log).
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:intercept_tls_get_addr=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DLEXMOOR_SANITIZE=ON -DLEXMOOR_BUILD_BENCH=OFF \
		-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
	$(SANITIZER_ENV) cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) --timeout 900

# libFuzzer on the lesson data layer, built with clang in a folder of its own.
# Each target runs FUZZ_SECONDS; what it finds lands in
# $(FUZZ_BUILD)/findings/<target>. Minimise a finding, fix it and commit it
# under fuzz/regressions/<target>/: `make test` replays that folder.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=

fuzz: deps
	cmake -S fuzz -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	./fuzz/run-all $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# Builds only the program and its lesson pack, none of the tests or
# benchmarks, then starts it.
run: configure
	cmake --build $(BUILD) --target lexmoor -j $(JOBS)
	./scripts/run

# The Debian package, $(BUILD)/lexmoor_<version>_<arch>.deb.
package: build
	cd $(BUILD) && cpack -G DEB

# Every benchmark, then the start-up figures beside a bare Qt window, the
# real program timed from outside (clicks to repaints, a click and a key to
# the word's sound), and a summary table of all of them. Takes about five
# minutes.
bench: build
	./bench/run-all $(BUILD)

# The pictures of docs/screenshots, taken again from the built programs.
screenshots: build
	./tools/screenshots $(BUILD) docs/screenshots
	./tools/report-screenshot $(BUILD) docs/screenshots

# The trainer's handlers driven SOAK_STEPS times; `make test` runs a short soak.
SOAK_STEPS ?= 100000

soak: build
	QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy $(BUILD)/tests/soak/test_soak $(SOAK_STEPS)

# The Windows libraries (Qt, SDL2, libxml2, SQLite, ...) cross-built with
# mingw-w64 from Debian's source packages into ~/.cache/lexmoor-windows/.
# The first run takes about an hour; later runs build only what changed.
windows-deps:
	./scripts/windows-deps

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD)
