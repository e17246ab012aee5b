"""Particle files of the juice, tea and biscuits activity (read by make_particles.py).

"stoveFlame" is the gas ring's flame under the kettle; the game shows and hides the
node, so it burns without end.
"""
SYSTEMS = {
    # Orange flames licking up from the burner round the kettle's bottom (the game
    # draws them behind the kettle, so they show at its sides).
    "stoveFlame": dict(
        texture="particles/spark.png", maxParticles=70, emissionRate=90, duration=-1,
        life=0.45, lifeVariance=0.1, speed=80, speedVariance=20, angle=90, angleVariance=10,
        sourceVarianceX=78, sourceVarianceY=3, startSize=34, startSizeVariance=8, endSize=10,
        startColor=(1, 0.45, 0.1, 1), startColorVariance=(0, 0.15, 0.05, 0),
        endColor=(1, 0.85, 0.2, 0), positionType="relative"),
}
