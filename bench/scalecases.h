#pragma once

// Registers the scale cases at rows rows, in 2 and in 100 000 groups.
void registerScaleCases(int rows);
