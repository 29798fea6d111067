# Entry points for a fresh Debian 12 machine: `make run` starts the program, `make test` runs
# every test. Both install missing Debian packages first.
JOBS ?= $(shell nproc)

.PHONY: deps build run beispiel test test-default test-asan test-tsan test-fuzz clean

deps:
	bash scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	./build/default/dialog/zeichenpult

beispiel: build
	./build/default/examples/zeichenpult-beispiel

test-default: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

test-tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS) -L tsan

test-fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz -j $(JOBS)

test: test-default test-asan test-tsan test-fuzz

clean:
	rm -rf build
