#pragma once

// The skin the strips and knobs draw with, and the fonts it names, for a test class:
// made in its initTestCase, once the application exists.
#include "app/Application.h"
#include "controls/DIBImageList.h"
#include "controls/SkinImages.h"

#include <memory>

class TestSkin {
  public:
    TestSkin() : images_(CreateSkinImages(1.0, nullptr)) {
        InstallFontSubstitutes();
        SetSkinImages(images_.get());
    }

  private:
    std::unique_ptr<TDIBImageList> images_;
};
