set(ZEV_JET_SOURCES jet/translator.h)
