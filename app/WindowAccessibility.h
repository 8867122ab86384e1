#pragma once

class TkxClosestPairF;
class TkxCPThreadsF;

// Accessible names for the parts of the demonstration windows that a screen reader cannot name
// from a caption: the drawing areas, the sliders with their unit, the race's bars and clock.
void nameClosestPairParts(TkxClosestPairF& window);
void nameThreadsParts(TkxCPThreadsF& window);
