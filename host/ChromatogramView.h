// One detector channel of a chromatogram file drawn with the module's chart: the signal against
// retention time (minutes), zoomed by dragging a rectangle as in the workbench, a click telling its time.
#pragma once

#include "chart/CAutoCtrl.h"
#include "records/Channel.h"

#include <QPoint>

#include <vector>

class ChromatogramView : public CAutoCtrl {
    Q_OBJECT
public:
    // Draws channel's samples from value1 every value2 minutes; a channel without samples, or with
    // a sampling interval that is not positive, shows an empty chart.
    ChromatogramView(const Channel& channel, QWidget* parent);

Q_SIGNALS:
    // A left click inside the plot, without dragging a zoom rectangle, at this retention time.
    void TimeClicked(double minutes);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::vector<double> signal_;  // the series points at these; float samples widened
    QPoint pressed_;  // where the left button went down, chart pixels
};
