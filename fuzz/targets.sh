#!/usr/bin/env bash
# The names of the fuzz targets, one per fuzz/<name>.cpp.
cd "$(dirname "$0")"
for src in *_fuzz.cpp; do echo "${src%.cpp}"; done
