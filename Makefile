# Entry points for a fresh Debian 12 machine: `make run` builds and starts the program, `make test`
# runs every test. Each installs the missing Debian packages it needs first: `make run` only what
# building and running take, `make test` the rest as well.
JOBS ?= $(shell nproc)
CLANG_FORMAT ?= clang-format-14

.PHONY: deps-run deps-test programm run beispiel build test test-default test-clang test-asan \
	test-tsan test-fuzz format format-check clean

deps-run:
	bash scripts/install-deps run

deps-test:
	bash scripts/install-deps test

# The program alone, in the release preset, which needs neither GoogleTest nor Benchmark.
programm: deps-run
	cmake --preset release
	cmake --build --preset programm -j $(JOBS)

run: programm
	./build/release/dialog/zeichenpult

beispiel: deps-run
	cmake --preset release
	cmake --build --preset beispiel -j $(JOBS)
	./build/release/examples/zeichenpult-beispiel

# Everything of the default preset: libraries, program, examples, tests, benchmarks.
build: deps-test
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

# $(call preset_test,<preset>): configure, build and test one preset. What each preset builds and
# runs, its flags and warnings as errors, as CI has them, are the preset's (CMakePresets.json):
# the thread sanitizer, for one, builds and runs only the tests labelled tsan.
define preset_test
	cmake --preset $(1)
	cmake --build --preset $(1) -j $(JOBS)
	ctest --preset $(1) -j $(JOBS)
endef

test-default: deps-test
	$(call preset_test,default)

test-clang: deps-test
	$(call preset_test,clang)

test-asan: deps-test
	$(call preset_test,asan)

test-tsan: deps-test
	$(call preset_test,tsan)

test-fuzz: deps-test
	$(call preset_test,fuzz)

# The format check comes last, so that a file out of format does not hide a failing test.
test: test-default test-clang test-asan test-tsan test-fuzz test-windows format-check

format-check: deps-test
	CLANG_FORMAT=$(CLANG_FORMAT) bash scripts/format --check

format: deps-test
	CLANG_FORMAT=$(CLANG_FORMAT) bash scripts/format

# The Windows program: cross-built with a static Qt that scripts/qt-windows builds once into a
# cache outside the clone, then zipped for learners. Its tests run under Wine.
.PHONY: windows test-windows
WINDOWS_PAKET = build/windows/zeichenpult-windows

# The build packs the zip itself (cmake/Windowspaket.cmake).
windows: deps-test
	qt=$$(bash scripts/qt-windows) && ZEICHENPULT_QT_WINDOWS="$$qt" cmake --preset windows
	cmake --build --preset windows -j $(JOBS)
	@echo "Windows program: $(WINDOWS_PAKET)/zeichenpult.exe, for learners: $(WINDOWS_PAKET).zip"

test-windows: windows
	ctest --preset windows -j $(JOBS)

clean:
	rm -rf build
