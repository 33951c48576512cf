# Thin wrapper over CMake. `make run` builds and starts the program, `make test` builds and tests.
# QT=5 builds with Qt 5.15 instead of Qt 6, in a build directory of its own.
QT ?= 6
ifeq ($(QT),5)
BUILD ?= build-qt5
endif
BUILD ?= build
DATA ?= $(HOME)/.local/share/palvor
JOBS ?= $(shell nproc)
WERROR ?= OFF

VERSION = ${shell sed -n 's/^project(palvor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt}

.PHONY: all deps build run test bench deb clean

all: build

deps:
	PALVOR_QT=$(QT) ./scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DPALVOR_WERROR=$(WERROR) -DPALVOR_QT=$(QT)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/palvorctl init "$(DATA)" >/dev/null
	cd "$(DATA)" && exec "$(CURDIR)/$(BUILD)/palvor"

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	./bench/run "$(BUILD)"

# The Debian package, built the Debian way (dpkg-buildpackage writes beside the tree; the files are
# moved here). The tests are left to `make test`.
deb: deps
	CCACHE_DIR="$${CCACHE_DIR:-$$HOME/.cache/ccache}" DEB_BUILD_OPTIONS="nocheck parallel=$(JOBS)" \
	  dpkg-buildpackage -b -us -uc -Pnocheck
	mv ../palvor_$(VERSION)_amd64.deb ../palvor_$(VERSION)_amd64.buildinfo ../palvor_$(VERSION)_amd64.changes .
	-mv ../palvor-dbgsym_$(VERSION)_amd64.deb . 2>/dev/null
	@echo "palvor_$(VERSION)_amd64.deb"

clean:
	rm -rf $(BUILD)
