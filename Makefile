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

test: test-default test-asan test-tsan test-fuzz test-windows

# The Windows program: cross-built with a static Qt that scripts/qt-windows builds once into a
# cache outside the clone, then zipped for learners. Its tests run under Wine.
.PHONY: windows test-windows
WINDOWS_PAKET = build/windows/zeichenpult-windows

windows: deps
	qt=$$(bash scripts/qt-windows) && ZEICHENPULT_QT_WINDOWS="$$qt" cmake --preset windows
	cmake --build --preset windows -j $(JOBS)
	rm -rf $(WINDOWS_PAKET) $(WINDOWS_PAKET).zip
	mkdir -p $(WINDOWS_PAKET)
	cp build/windows/dialog/zeichenpult.exe build/windows/examples/zeichenpult-beispiel.exe $(WINDOWS_PAKET)/
	cd build/windows && cmake -E tar cf zeichenpult-windows.zip --format=zip zeichenpult-windows
	@echo "Windows program: $(WINDOWS_PAKET)/zeichenpult.exe, for learners: $(WINDOWS_PAKET).zip"

test-windows: windows
	ctest --preset windows -j $(JOBS)

clean:
	rm -rf build
