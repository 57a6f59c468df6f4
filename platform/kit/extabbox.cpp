/*
 * A tab widget kept out of document mode, pages framed.
 */
#include "platform/kit/extabbox.h"

ExTabBox::ExTabBox(QWidget* parent) : QTabWidget(parent) { setDocumentMode(false); }
