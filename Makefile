# The commands of the README:
#   make run   builds and starts the program
#   make test  builds and runs every test
#   make screenshots  draws the windows into build/screenshots for review
#   make package  builds build/varokin_<version>_<arch>.deb (apt install ./build/varokin_*.deb)
# All install the Debian packages they need first (quietly, only what is missing).

BUILD ?= build
JOBS ?= 2
CMAKE_FLAGS ?=
# ccache, when the machine has it, makes rebuilds of a second checkout nearly free.
LAUNCHER := $(if $(shell command -v ccache 2>/dev/null),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

.PHONY: run test screenshots deps configure build package

deps:
	@./bootstrap.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LAUNCHER) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS) -LE screenshots

# The windows drawn into $(BUILD)/screenshots for a person to look at; not checks.
screenshots: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS) -L screenshots

package: build
	@cd $(BUILD) && cpack -G DEB

run: build
	@./run.sh $(BUILD)
