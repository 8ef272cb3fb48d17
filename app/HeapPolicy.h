#pragma once
// How the process's malloc keeps memory, set once at start by the app (and by benchmarks that
// measure its memory as it runs):
//  - one arena for every thread: glibc otherwise gives each thread that allocates (the video's
//    picture and sound workers, the sound mixer) an arena of its own, whose freed pages stay with
//    the process (5 MB of the tour's peak). The workers allocate little once running;
//  - blocks of 1 MB and more (pictures, texts, video frames as they come and go) mapped on their
//    own and given back when freed, at a fixed threshold: glibc otherwise raises the threshold to
//    the largest block freed, and then takes such blocks from the heap, whose holes a long session
//    only grows (a scripted loop over every screen, bench/session_memory: 65.6 MB at its peak
//    after 20 rounds with the threshold left to glibc, 62.0 MB at this one; the tour: 57 MB).
//    The app allocates few of them a frame (a hundred more maps in the whole tour).

void setHeapPolicy();
