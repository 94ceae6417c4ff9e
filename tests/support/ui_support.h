#pragma once
// Helpers for GUI tests.

#include "support/temp_dir.h"
