# Entry points for a fresh Debian machine. `make test` installs what is missing, builds
# with the sanitizers and runs every test; `make bench` also installs the benchmarks' peers
# (scripts/packages.d/bench), builds the benchmarks optimised (without the tests) and runs
# them, each with BENCH_ARGS (CI: `make bench BENCH_ARGS=--benchmark_min_time=0`, each once).

JOBS ?= $(shell nproc)
BENCH_ARGS ?=
BUILD_TEST := build/test
BUILD_BENCH := build/bench

.PHONY: deps bench-deps test bench build clean ui-demo ui-canvas-demo run

deps:
	./scripts/install-deps.sh

bench-deps:
	./scripts/install-deps.sh bench

$(BUILD_TEST)/build.ninja: | deps
	cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZVK_SANITIZE=ON -DZVK_TESTS=ON -DZVK_BENCH=ON

build: deps $(BUILD_TEST)/build.ninja
	cmake --build $(BUILD_TEST) -j $(JOBS)

test: build
	cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: bench-deps
	cmake -S . -B $(BUILD_BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZVK_TESTS=OFF -DZVK_BENCH=ON
	cmake --build $(BUILD_BENCH) -j $(JOBS) --target benchmarks
	./scripts/run-benchmarks.sh $(BUILD_BENCH) $(BENCH_ARGS)

# The widget toolkit's demonstration window (needs a desktop session). GTK keeps caches for
# the life of the process, so the sanitizer build's leak report is left off for this run.
ui-demo: deps $(BUILD_TEST)/build.ninja
	cmake --build $(BUILD_TEST) -j $(JOBS) --target zvk_ui_demo
	ASAN_OPTIONS=detect_leaks=0 $(BUILD_TEST)/designer/uidemo/zvk_ui_demo

# The design canvas on the sample label, for trying zoom and scrolling by hand.
ui-canvas-demo: deps $(BUILD_TEST)/build.ninja
	cmake --build $(BUILD_TEST) -j $(JOBS) --target zvk_ui_demo
	ASAN_OPTIONS=detect_leaks=0 $(BUILD_TEST)/designer/uidemo/zvk_ui_demo resources/labels/sample.qzf

# The designer itself, built optimised without the sanitizers in a folder of its own (so
# it starts quickly and the test build stays as it is), then started.
BUILD_RUN := build/run
run: deps
	cmake -S . -B $(BUILD_RUN) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZVK_TESTS=OFF -DZVK_BENCH=OFF
	cmake --build $(BUILD_RUN) -j $(JOBS) --target zvklocal
	$(BUILD_RUN)/designer/app/zvklocal

clean:
	rm -rf build
