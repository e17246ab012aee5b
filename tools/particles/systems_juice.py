"""Particle files of the juice, tea and biscuits activity (read by make_particles.py).

"stoveFlame" is the gas ring's flame under the kettle; the game shows and hides the
node, so it burns without end.
"""
SYSTEMS = {
    # A ring of blue-cored orange flames licking up round the kettle's bottom.
    "stoveFlame": dict(
        texture="particles/spark.png", maxParticles=60, emissionRate=70, duration=-1,
        life=0.5, lifeVariance=0.15, speed=70, speedVariance=20, angle=90, angleVariance=12,
        sourceVarianceX=60, sourceVarianceY=4, startSize=30, startSizeVariance=8, endSize=8,
        startColor=(1, 0.55, 0.15, 1), startColorVariance=(0, 0.2, 0.1, 0),
        endColor=(1, 0.9, 0.3, 0), blendAdditive=True, positionType="relative"),
}
