/* A wait before each call, so that the virtual printer can answer at a real one's pace. */
#ifndef KORV_PAUSE_H
#define KORV_PAUSE_H

/* Returns once milliseconds have passed; a signal does not cut it short. */
void korv_pause(int milliseconds);

#endif
