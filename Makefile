# Entry points for a fresh Debian machine. `make test` installs what is missing, builds
# with the sanitizers and runs every test; `make bench` also installs the benchmarks' peers
# (scripts/packages.d/bench), builds the benchmarks optimised (without the tests) and runs
# them, each with BENCH_ARGS (CI: `make bench BENCH_ARGS=--benchmark_min_time=0`, each once);
# `make run` starts the designer; `make package` makes the Debian package.

JOBS ?= $(shell nproc)
BENCH_ARGS ?=
BUILD_TEST := build/test
BUILD_BENCH := build/bench

.PHONY: deps bench-deps test bench build clean ui-demo ui-canvas-demo run package art help-pictures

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
	ASAN_OPTIONS=detect_leaks=0 $(BUILD_TEST)/testsupport/demos/zvk_ui_demo

# The design canvas on the sample label, for trying zoom and scrolling by hand.
ui-canvas-demo: deps $(BUILD_TEST)/build.ninja
	cmake --build $(BUILD_TEST) -j $(JOBS) --target zvk_ui_demo
	ASAN_OPTIONS=detect_leaks=0 $(BUILD_TEST)/testsupport/demos/zvk_ui_demo resources/labels/sample.qzf

# The optimised build without the sanitizers, in a folder of its own (so the program starts
# quickly and the test build stays as it is). It is configured once; later builds
# reconfigure by themselves when a CMakeLists.txt changes.
BUILD_RELEASE := build/release
$(BUILD_RELEASE)/build.ninja: | deps
	cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZVK_TESTS=OFF -DZVK_BENCH=OFF

# The designer, built and started from the build tree (needs a desktop session).
run: deps $(BUILD_RELEASE)/build.ninja
	cmake --build $(BUILD_RELEASE) -j $(JOBS) --target zvklocal
	$(BUILD_RELEASE)/designer/app/zvklocal

# The Debian package of everything the project installs: build/release/zvklocal_*.deb.
package: deps $(BUILD_RELEASE)/build.ninja
	cmake --build $(BUILD_RELEASE) -j $(JOBS)
	cd $(BUILD_RELEASE) && cpack -G DEB

# The pictures (scripts/art) and the preset labels (designer/library/presets) drawn again
# into resources/; their output is committed. The presets are measured with the program's
# fonts, as the tests measure them.
art: $(BUILD_TEST)/build.ninja
	./scripts/install-deps.sh art
	python3 scripts/art/make-art.py
	cmake --build $(BUILD_TEST) -j $(JOBS) --target zvk_make_preset_labels
	rm -rf resources/SysLabels/*
	FONTCONFIG_FILE=$(CURDIR)/resources/fonts/fonts.conf $(BUILD_TEST)/designer/library/presets/zvk_make_preset_labels resources/SysLabels

# The user guide's pictures (resources/help), drawn again from the designer's windows on a
# private X server with sample labels and data; their output is committed.
help-pictures: $(BUILD_TEST)/build.ninja
	cmake --build $(BUILD_TEST) -j $(JOBS) --target zvk_help_pictures
	FONTCONFIG_FILE=$(CURDIR)/resources/fonts/fonts.conf $(BUILD_TEST)/testsupport/demos/zvk_help_pictures

clean:
	rm -rf build
