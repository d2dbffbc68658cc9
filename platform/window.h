// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The program's one window as the program sees it: caption, cursor, focus, closing.
#pragma once

#include <string>

namespace lk {

class Window {
 public:
  virtual ~Window() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  // The system's mouse pointer over the window; the program draws its own cursor picture.
  virtual void SetCursorVisible(bool visible) = 0;
  // The application has the input focus. An application that was never activated draws no frames.
  virtual bool Active() const = 0;
  // Ends the program's loop: ProcessEvents answers false from now on.
  virtual void Close() = 0;
  virtual bool Closed() const = 0;
};

}  // namespace lk
