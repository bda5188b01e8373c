# Every target first installs what is missing (scripts/setup; root or sudo).
#
# make       build the suite into build/bin
# make run   build and start it through the launcher on its default drive
# make test  build with the sanitizers and run every test
# make bench build as make does (the build that ships) and run the benchmarks (terminal
#            bytes, KXCFG4's screens beside dialog --form, hand-overs and first screens
#            beside dialog, window recompose, record files)
# make deb   build the Debian package velmora_VERSION_ARCH.deb into build-deb/ (lintian
#            checked), then install it into a throwaway root, start it there and remove it
# make fuzz  build the libFuzzer targets with clang and run each for FUZZ_SECONDS (60) on a
#            copy of its corpus; not a part of make test
BUILD      ?= build
TEST_BUILD ?= build-test
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
DEB_BUILD  ?= build-deb
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all setup build run test bench deb fuzz clean

all: build

setup:
	@scripts/setup

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# The suite's exit code is said in a plain line of its own, not as a failed recipe: Esc
# at the password prompt ends it with 1 on purpose.
run: build
	@$(BUILD)/bin/kxconfig; code=$$?; \
	if [ $$code -gt 128 ]; then echo "make run: the suite was ended by signal $$((code - 128))"; \
	elif [ $$code -eq 1 ]; then echo "make run: the suite ended with exit code 1 (as Esc at the password prompt ends it, or for the reason shown above)"; \
	elif [ $$code -ne 0 ]; then echo "make run: the suite ended with exit code $$code"; fi

test: setup
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKX_TESTS=ON -DKX_SANITIZE=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

bench:
	@scripts/setup bench
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKX_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target kxbench_terminal kxbench_recompose kxbench_records kxbench_screens kxbench_hops
	$(BENCH_BUILD)/bin/kxbench_terminal
	$(BENCH_BUILD)/bin/kxbench_screens
	$(BENCH_BUILD)/bin/kxbench_hops
	$(BENCH_BUILD)/bin/kxbench_recompose
	$(BENCH_BUILD)/bin/kxbench_records

deb:
	@scripts/setup deb
	scripts/make-deb $(DEB_BUILD) $(JOBS)
	scripts/deb-check $(DEB_BUILD)

fuzz:
	@scripts/setup fuzz
	cmake -S . -B $(FUZZ_BUILD) -DKX_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
	scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(DEB_BUILD)
