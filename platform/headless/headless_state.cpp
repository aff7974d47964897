/*
 * Holds the headless backend's one shared State, built on first use.
 */
#include "platform/headless/headless_state.h"

headless::internal::State& headless::internal::state() {
    static State current;
    return current;
}
