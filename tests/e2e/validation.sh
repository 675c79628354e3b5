#!/usr/bin/env bash
# A few seconds of the real game under the Khronos validation layer report no validation error and no
# validation warning.
source "$(dirname "$0")/lib.sh"
e2e_init validation

e2e_start VK_INSTANCE_LAYERS=VK_LAYER_KHRONOS_validation
e2e_wait_window 180
sleep 5
e2e_shot running >/dev/null
e2e_stop_escape 120
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_check_no_validation_errors
e2e_check_no_validation_warnings
echo "validation: ok"
