#ifndef KORV_LOCK_H
#define KORV_LOCK_H

/* Holds the printer for the length of one call, as a program holds a serial port: calls from
 * other processes or threads wait, so that no read-modify-write of the fiscal memory (the
 * write-once identity above all) is interleaved with another. Creates the state folder.
 * Returns the lock's descriptor, or -1. */
int korv_lock_printer(void);

void korv_unlock_printer(int lock);

#endif
