/*
 * Builds the kit's captioned panel as a plain QGroupBox with nothing added.
 */
#include "platform/kit/exgroupbox.h"

ExGroupBox::ExGroupBox(QWidget* parent) : QGroupBox(parent) {}
