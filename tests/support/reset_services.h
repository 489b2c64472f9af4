#pragma once
// Puts every process-wide service of the simulation core back to its first-use state.
void reset_services_for_tests();
