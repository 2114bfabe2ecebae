# The two commands of the README:
#   make run   builds and starts the program
#   make test  builds and runs every test
# Both install the Debian packages they need first (quietly, only what is missing).

BUILD ?= build
JOBS ?= 2
CMAKE_FLAGS ?=

.PHONY: run test deps configure build

deps:
	@./bootstrap.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

run: build
	@./run.sh $(BUILD)
