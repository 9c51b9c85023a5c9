#pragma once

namespace framework {

/// Hands out the next unused event id (1, 2, 3, ...). Use EventIdOf instead.
int NextEventId();

/// The event id of the args type T: distinct for every type, assigned on first use and fixed for
/// the rest of the run (the numbers may differ between runs, so never persist them).
template <class T>
int EventIdOf() {
    static const int id = NextEventId();
    return id;
}

}  // namespace framework
