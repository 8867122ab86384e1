// SPDX-License-Identifier: MIT
#pragma once

struct PictureSummary;
class PaintBox;

// Gives paint boxes their accessible interface, an image named by the box's accessible name (or
// "Drawing area") and described by what its picture shows, gives speed buttons theirs
// (AccessibleButton.h) and track bars theirs (AccessibleSlider.h), and leaves the shape under each box out of its container's accessible
// children. Call once, before the first window is made.
void installAccessibleInterfaces();

// After the box's picture changed: when a screen reader listens and the picture's summary
// differs from lastAnnounced, tells it that the description changed and keeps the new summary.
// Without a screen reader it costs one check.
void announcePictureChange(PaintBox& box, PictureSummary& lastAnnounced);
