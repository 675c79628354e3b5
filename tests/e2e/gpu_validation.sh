#!/usr/bin/env bash
# Runs the GPU tests once more with the Khronos validation layer and fails on any validation error.
# The layer prints its findings to standard output when the program installs no messenger.
set -euo pipefail
build_dir="${MIREFELL_BUILD_DIR:-$(dirname "$1")}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
VK_INSTANCE_LAYERS=VK_LAYER_KHRONOS_validation "$build_dir/gpu_tests" >"$log" 2>&1 || status=$?
if grep -q "Validation Error" "$log"; then
    grep -A3 "Validation Error" "$log" | head -40
    echo "gpu_validation: the validation layer reported errors" >&2
    exit 1
fi
if [ "$status" -ne 0 ]; then
    tail -40 "$log"
    echo "gpu_validation: gpu_tests failed under validation (status $status)" >&2
    exit 1
fi
echo "gpu_validation: no validation errors"
