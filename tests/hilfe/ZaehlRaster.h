#pragma once

#include <atomic>

#include "flaeche/Raster.h"

// A view that only counts the surface's requests to refresh the whole picture.
class ZaehlRaster : public zeichenpult::intern::Raster {
public:
    std::atomic<int> Aufrufe{0};
    void Auffrischen() override { ++Aufrufe; }
};
